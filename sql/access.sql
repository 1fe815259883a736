/*
  Roles a DBA grants to the workstation's users. The workstation logs in
  with the role named in its settings (laDBRole):

    TORVEK_USER    reads and changes every table and runs every procedure;
    TORVEK_READER  reads every table and runs every procedure; its panes
                   open read only.

  For example: GRANT TORVEK_USER TO IVANOVA; and in the settings dialog the
  role TORVEK_USER. Runs after the procedures, so that it covers them all,
  and again after every upgrade: the roles are made only when missing and
  the rights are given again, so new tables and procedures get theirs.

  The schema version is read by every workstation when it connects and
  written only by the upgrade, which a DBA runs.
*/

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'TORVEK_USER')) THEN
    EXECUTE STATEMENT 'CREATE ROLE TORVEK_USER';
  IF (NOT EXISTS (SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'TORVEK_READER')) THEN
    EXECUTE STATEMENT 'CREATE ROLE TORVEK_READER';
END^

EXECUTE BLOCK AS
  DECLARE object_name VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL
         AND RDB$RELATION_NAME NOT IN ('SCHEMA_VERSION', 'SCHEMA_STEPS')
        INTO :object_name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT SELECT, INSERT, UPDATE, DELETE ON ' || object_name || ' TO ROLE TORVEK_USER';
    EXECUTE STATEMENT 'GRANT SELECT ON ' || object_name || ' TO ROLE TORVEK_READER';
  END
  /* The views only show work tables: both roles read them. */
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NOT NULL
        INTO :object_name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT SELECT ON ' || object_name || ' TO ROLE TORVEK_USER';
    EXECUTE STATEMENT 'GRANT SELECT ON ' || object_name || ' TO ROLE TORVEK_READER';
  END
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :object_name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || object_name || ' TO ROLE TORVEK_USER';
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || object_name || ' TO ROLE TORVEK_READER';
  END
END^
SET TERM ; ^

GRANT SELECT ON SCHEMA_VERSION TO PUBLIC;
